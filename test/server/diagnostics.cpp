/*
 * Fills the SQL diagnostic record of a reply and writes the generic status reply by hand with
 * protobuf's coded stream. Field 1000 holds the serialized record, and field 1010 holds the return
 * code in zigzag form. Field 1010 is written only when the code is nonzero, so a code of 0 is left
 * to the reader's default.
 */
#include "diagnostics.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

#include "sqlstate.h"

namespace standin {
namespace diagnostics {

void SetSuccess(kvis::data::SQLDiagRec& record)
{
    record.set_sqlc(0);
    record.set_sqls("00000");
    record.clear_sqlm();
}

void SetError(kvis::data::SQLDiagRec& record, const SqlError& error)
{
    record.set_sqlc(sqlstate::Pack(error.sqlState()));
    record.set_sqls(error.sqlState());
    record.set_sqlm(error.what());
}

std::string EncodeStatusReply(const kvis::data::SQLDiagRec& record, int returnCode)
{
    using google::protobuf::internal::WireFormatLite;
    std::string out;
    {
        // The streams live in their own scope so the coded stream flushes into out before out is
        // returned.
        google::protobuf::io::StringOutputStream stream(&out);
        google::protobuf::io::CodedOutputStream coded(&stream);
        const std::string diagnostic = record.SerializeAsString();
        coded.WriteTag(WireFormatLite::MakeTag(1000, WireFormatLite::WIRETYPE_LENGTH_DELIMITED));
        coded.WriteVarint32(static_cast<std::uint32_t>(diagnostic.size()));
        coded.WriteString(diagnostic);
        if (returnCode != 0) {
            coded.WriteTag(WireFormatLite::MakeTag(1010, WireFormatLite::WIRETYPE_VARINT));
            // Example: a return code of 1 zigzags to 2, and -1 zigzags to 1.
            coded.WriteVarint32(WireFormatLite::ZigZagEncode32(returnCode));
        }
    }
    return out;
}

} // namespace diagnostics
} // namespace standin
