#pragma once

#include <QString>
#include <string>

namespace zorbik::save {

// The pet's name as text. The core keeps it in UTF-8, and Qt's own conversions from UTF-8
// drop a leading U+FEFF as a byte order mark; a name keeps every character it has.
QString nameText(const std::string& name);

} // namespace zorbik::save
