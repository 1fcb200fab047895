#pragma once
// The program's texts are UTF-8 in std::string (the string table, decoded record fields);
// Qt wants QString.

#include <QString>
#include <string>

inline QString Utf8(const std::string& s) { return QString::fromStdString(s); }
