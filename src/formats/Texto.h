#pragma once

#include <string>
#include <string_view>

namespace triador {

// Record bytes are Windows-1252; what the program shows and says is UTF-8. These two are the
// only crossings. Every control byte (CR, LF and TAB included) becomes U+FFFD, so a NUL never
// cuts a message short and bytes of a record never break a line of a report or a terminal.
std::string Cp1252ParaUtf8(std::string_view bytes);
// Characters without a Windows-1252 form become "?".
std::string Utf8ParaCp1252(std::string_view texto);

}  // namespace triador
