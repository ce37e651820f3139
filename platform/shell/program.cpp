// SPDX-License-Identifier: MIT
#include "platform/shell/program.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/accessibility/accessibility.h"
#include "platform/core/exceptions.h"
#include "platform/graphics/fonts/font_substitutes.h"
#include "platform/graphics/pictures/jpeg_image.h"
#include "platform/graphics/screen.h"
#include "platform/shell/application.h"
#include "platform/shell/startup_failure.h"
#include "platform/shell/startup_headroom.h"

namespace {

DORVELIK_EXCEPTION_CLASS(EPlatformError, Exception);

QtMessageHandler previousHandler = nullptr;

// The JPEG picture kind, known from before the first window is read (a
// picture of a kind nobody registered would be left empty without a word)
// until the program ends.
class JpegRegistration {
 public:
  JpegRegistration() { RegisterJPEGImage(Screen->BitsPerPixel()); }
  ~JpegRegistration() { UnregisterJPEGImage(); }
  JpegRegistration(const JpegRegistration&) = delete;
  JpegRegistration& operator=(const JpegRegistration&) = delete;
};

// Qt ends the process with abort() when it cannot reach a display. There is no
// box to show then, so the failure goes to stderr and the process ends with 1.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type != QtFatalMsg) {
    if (previousHandler) previousHandler(type, context, message);
    return;
  }
  const auto error = std::make_exception_ptr(EPlatformError(message.trimmed().toStdString()));
  WriteStartupFailureToStderr(StartupFailureTextFor(error));
  std::_Exit(kStartupFailureExitCode);
}

QSize PrimaryScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize();
}

}  // namespace

int RunProgram(int argc, char** argv, const std::function<void()>& body) {
  ShareOneMallocArena();
  previousHandler = qInstallMessageHandler(StartupMessageHandler);
  static int qtArgc;  // Qt keeps a reference to argc for the application's life
  qtArgc = argc;
  std::unique_ptr<TApplication> application;
  try {
    if (!AddressSpaceAvailable(AddressSpaceNeedBeforeApplication())) throw std::bad_alloc();
    application = std::make_unique<TApplication>(qtArgc, argv);
    qInstallMessageHandler(previousHandler);
    const QSize screen = PrimaryScreenSize();
    if (!AddressSpaceAvailable(StartupAddressSpaceNeed(screen.width(), screen.height()))) {
      // No box: showing one takes the memory that is missing.
      WriteStartupFailureToStderr(StartupFailureTextFor(std::make_exception_ptr(std::bad_alloc())));
      return kStartupFailureExitCode;
    }
    // Before any window measures a font: the look-alike faces stand in for
    // the ones this machine lacks.
    InstallFontSubstitutes();
    // Before the first window: Qt keeps the first interface made for a widget.
    InstallAccessibility();
    const JpegRegistration jpegPictures;
    body();
    // The windows go first, with their pictures; the picture kind after them.
    application->DestroyForms();
  } catch (...) {
    const int code = ReportStartupFailure(std::current_exception());
    return code;
  }
  return 0;
}
