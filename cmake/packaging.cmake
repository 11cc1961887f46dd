# Installed layout beyond the program folder, the desktop entry and icon, and the Debian package.
# velq finds its pictures and ReadMe.txt beside its real location (Qt resolves /proc/self/exe),
# so <prefix>/bin/velq is only a link into the program folder. velq-convert reads no files and is
# installed into <prefix>/bin directly.
if(NOT VELQ_BUILD_GUI)
  return()
endif()

include(GNUInstallDirs)

# Relative, so the link stays right under DESTDIR, in the package's staging tree and after a move.
file(RELATIVE_PATH velq_link_target "/${CMAKE_INSTALL_BINDIR}" "/${VELQ_INSTALL_PROGRAM_DIR}/velq")
install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velq\")
  message(STATUS \"Installing: \${link} -> ${velq_link_target}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK \"${velq_link_target}\" \"\${link}\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link}\")
")

install(FILES "${PROJECT_SOURCE_DIR}/packaging/velq.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# The window icon the assets tool draws; the desktop entry names it by theme name.
install(FILES "${VELQ_PROGRAM_DIR}/velq.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velq)
set(CPACK_PACKAGE_VENDOR "VELQ developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop unit converter")
set(CPACK_PACKAGE_DESCRIPTION "VELQ converts a number between US customary and metric units
of distance, mass, volume, area, temperature and velocity, in one window
per category. The package also holds velq-convert, the same conversions
on the command line.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "VELQ packagers <packages@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velq.example.org/")
# dpkg-shlibdeps names the Qt runtime libraries velq links; libqt6gui6 also holds the xcb
# platform plugin and the JPEG reader, which are loaded at run time rather than linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The splash lettering and label places were measured with DejaVu Sans; its condensed face,
# which the labels prefer, is in the extra set.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-extra")

include(CPack)
