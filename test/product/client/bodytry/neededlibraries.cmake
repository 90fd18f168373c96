# Fails when PROGRAM names a library among its needed ones that laying a
# body out has no use for.
execute_process(COMMAND readelf -d "${PROGRAM}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()
if(NOT dynamic MATCHES "NEEDED")
  message(FATAL_ERROR "${PROGRAM} names no needed library")
endif()
foreach(library crypto ACE protobuf hunspell boost_regex Qt6PrintSupport Qt6Network xcb)
  if(dynamic MATCHES "\\[lib${library}[-.]")
    message(FATAL_ERROR "${PROGRAM} needs lib${library}")
  endif()
endforeach()
