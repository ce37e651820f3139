# SPDX-License-Identifier: MIT
# The Debian package of the installation: cpack --preset default, or cpack in
# the build folder, writes dorvelik_<version>-<revision>_<arch>.deb. Installs
# under /usr; the dependencies are read off the executable's libraries by
# dpkg-shlibdeps.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorvelik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${DORVELIK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "multiplication table drill for schoolchildren")
set(CPACK_PACKAGE_DESCRIPTION [=[
Dorvelik (Дорвелик) drills the multiplication table in one window with a
Russian interface: the pupil types the product of the two factors shown,
from 0 to 10, and at any time sees how many answers were given, how many
were right, and a grade on the school scale from 2 to 5.

The program carries its pictures and the free faces it draws its captions
in; it opens no files, keeps no settings and uses no network.]=])
# Stripped: the debugging information stays in the build tree.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DORVELIK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DORVELIK_DEB_REVISION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without Qt's Wayland plugin a Wayland session runs the program through
# XWayland, where the compositor scales a bitmap of it and text blurs at
# output scales above 1. The program works either way, so it is no Depends.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# No source package: the repository is the source.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
