#pragma once
// The IPA fonts, which the page renderer and the screens draw every text
// with. A test that measures text checks first that they are installed, so
// that a machine without them says what is missing instead of failing on
// widths measured in some other font.
#include <QFontDatabase>
#include <QStringList>
#include <gtest/gtest.h>

namespace morivo::test {

inline ::testing::AssertionResult IpaFontsInstalled() {
  const QStringList installed = QFontDatabase::families();
  QStringList missing;
  for (const char* family : {"IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho"})
    if (!installed.contains(QLatin1String(family))) missing.append(QLatin1String(family));
  if (missing.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the IPA fonts are not installed (no " << missing.join(QLatin1String(", ")).toStdString()
         << "): texts are measured in them; install fonts-ipafont-gothic and fonts-ipafont-mincho "
            "(scripts/install-deps.sh does)";
}

}  // namespace morivo::test
