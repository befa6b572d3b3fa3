#pragma once
// The program's title: the main menu's caption, the application title and
// the key of the single-instance check, so the three never drift apart.
#include <QString>

namespace morivo {

inline constexpr char kWindowTitle[] = "ソラミナワーク☆居宅介護支援事業編Ⅰ Ver1.06";

QString ApplicationTitle();

// The short date format of the program ("yyyy/mm/dd"), as a Qt date pattern
// for date pickers and date texts.
QString DisplayDateFormat();

}  // namespace morivo
