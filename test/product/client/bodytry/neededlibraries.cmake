# Fails when PROGRAM names a needed library that is not among those that
# laying a body out uses: the toolkit's core, GUI and widgets, libxml2 and
# fontconfig, the C and C++ runtimes, and the sanitizers' runtimes in a
# sanitized build. Anything else (encryption, the network layer, the spell
# checker, printing, the window library's own) would be loaded and relocated
# before each try.
execute_process(COMMAND readelf -d "${PROGRAM}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "readelf could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed "${dynamic}")
if(NOT needed)
  message(FATAL_ERROR "${PROGRAM} names no needed library")
endif()
# The sanitized build's linker names every library the toolkit's GUI is
# linked with (its GL dispatch, freetype), used or not.
set(allowed Qt6Widgets Qt6Gui Qt6Core xml2 fontconfig freetype GLX OpenGL stdc\\+\\+ m gcc_s c pthread dl rt asan ubsan)
list(JOIN allowed "|" allowedPattern)
foreach(line IN LISTS needed)
  string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" library "${line}")
  if(NOT library MATCHES "^lib(${allowedPattern})\\.so(\\.[0-9]+)*$")
    message(FATAL_ERROR "${PROGRAM} needs ${library}, which laying a body out has no use for")
  endif()
endforeach()
