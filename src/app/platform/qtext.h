#pragma once
// The one crossing between cp932 texts and Qt's UTF-16.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace morivo {

QString ToQString(std::string_view cp932);

// Nothing when the text holds a character cp932 cannot store; such text is
// refused with a message, never silently changed.
std::optional<std::string> FromQString(const QString& text);

// The first character of text that cp932 cannot store, for the message.
QString FirstUnstorable(const QString& text);

}  // namespace morivo
