# Installed layout beyond the program folder: the desktop entry, software-centre entry, manual
# pages, completion and licence, and the Debian package. The theme icon is drawn and installed
# with the pictures (assets/).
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
install(FILES "${PROJECT_SOURCE_DIR}/packaging/io.example.velq.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
# The file is named after the command, which is how bash-completion finds it on first use.
install(FILES "${PROJECT_SOURCE_DIR}/packaging/velq-convert.bash"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions"
        RENAME velq-convert)

# Manual pages and the changelog go in compressed, without a time stamp, as Debian wants them.
set(velq_gzipped)
foreach(source man/velq.1 man/velq-convert.1 changelog)
  get_filename_component(name "${source}" NAME)
  set(gzipped "${CMAKE_BINARY_DIR}/packaging/${name}.gz")
  add_custom_command(
    OUTPUT "${gzipped}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/packaging"
    COMMAND sh -c "gzip -9n -c \"$1\" >\"$2\"" sh "${PROJECT_SOURCE_DIR}/packaging/${source}"
            "${gzipped}"
    DEPENDS "${PROJECT_SOURCE_DIR}/packaging/${source}"
    VERBATIM)
  list(APPEND velq_gzipped "${gzipped}")
endforeach()
add_custom_target(velq_packaging_docs ALL DEPENDS ${velq_gzipped})
install(FILES "${CMAKE_BINARY_DIR}/packaging/velq.1.gz" "${CMAKE_BINARY_DIR}/packaging/velq-convert.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${CMAKE_BINARY_DIR}/packaging/changelog.gz" "${PROJECT_SOURCE_DIR}/packaging/copyright"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/velq")

# A stripped install (the package's) also drops the compiler's identification and the old
# note section, which only make the binaries bigger; Debian's own packages leave them out too.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(binary \"${VELQ_INSTALL_PROGRAM_DIR}/velq\" \"${CMAKE_INSTALL_BINDIR}/velq-convert\")
      set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${binary}\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\${path}\" RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR \"cannot strip \${path}\")
      endif()
    endforeach()
  endif()
")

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
# The windows draw their text in Liberation Sans, whose letter widths the boxes were fitted to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation")
# qt6-wayland holds the platform plugin that lets velq open its windows on a Wayland desktop
# without going through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)
