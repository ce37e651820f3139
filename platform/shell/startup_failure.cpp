// SPDX-License-Identifier: MIT
#include "platform/shell/startup_failure.h"

#include <QApplication>

#include "platform/shell/error_box.h"

int ReportStartupFailure(std::exception_ptr error) {
  const std::string text = StartupFailureTextFor(error);
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    CurrentMessageBoxPresenter().Show(
        {kStartupFailureCaption, text, MessageBoxIcon::Error, {"OK"}, {}, {}});
  } else {
    WriteStartupFailureToStderr(text);
  }
  return kStartupFailureExitCode;
}
