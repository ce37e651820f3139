// SPDX-License-Identifier: MIT
#include "platform/shell/app_title.h"

#include <QString>

std::string ApplicationTitleFromPath(std::string_view executablePath) {
  const auto slash = executablePath.find_last_of('/');
  std::string_view name =
      slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
  name = name.substr(0, name.find('.'));

  // Case is a matter of Unicode, not of bytes, so a Cyrillic file name works too.
  const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (text.isEmpty()) return {};
  const qsizetype firstLength = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
  const QString title = text.left(firstLength) + text.mid(firstLength).toLower();
  return title.toStdString();
}
