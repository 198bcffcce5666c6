# SPDX-License-Identifier: MIT
# The Debian package: make package (or cpack -G DEB in the build folder) writes
# velmar_<version>_<arch>.deb beside the build; make package also has lintian judge it.
set(CPACK_PACKAGE_NAME velmar)
set(CPACK_PACKAGE_VENDOR "Velmar developers")
set(CPACK_PACKAGE_CONTACT "${VELMAR_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Messages and commands for scrolling LED message signs")
# Lines of at most 79 characters, as package managers show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Velmar composes messages for scrolling LED message signs block by block,
plays them on a simulated sign, keeps them in .msg files and sends them, with
clock, rate, configuration, schedule and display commands, to the signs over a
serial port, TCP or a print queue. velmarctl does the same work from scripts,
and velmar-signsim stands in for signs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Qt loads these plugins while the programs run; no program links them, so dpkg-shlibdeps cannot
# see them: the window's platform, the image formats it probes, printing through CUPS, and the
# bridge's SQLite outbox. The packages that hold them here are the package's dependencies.
set(VELMAR_QT_PLUGINS
    platforms/libqxcb.so
    imageformats/libqsvg.so
    printsupport/libcupsprintersupport.so
    sqldrivers/libqsqlite.so)
set(plugin_packages)
find_program(DPKG_QUERY dpkg-query)
if(DPKG_QUERY AND DEFINED QT6_INSTALL_PREFIX AND DEFINED QT6_INSTALL_PLUGINS)
  foreach(plugin IN LISTS VELMAR_QT_PLUGINS)
    execute_process(COMMAND ${DPKG_QUERY} -S ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/${plugin}
                    OUTPUT_VARIABLE owner RESULT_VARIABLE rc ERROR_QUIET)
    if(rc EQUAL 0)
      string(REGEX REPLACE "[:,].*" "" owner "${owner}")
      list(APPEND plugin_packages ${owner})
    else()
      message(WARNING "No package holds the Qt plugin ${plugin}; the package will not name it")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES plugin_packages)
  # A plugin that lives in the package of a Qt library the programs link is named already, with
  # its version, by dpkg-shlibdeps; named here too, Depends would list it twice.
  foreach(module IN ITEMS Core Gui Widgets Network PrintSupport SerialPort Sql)
    if(TARGET Qt6::${module})
      get_target_property(library Qt6::${module} LOCATION)
      execute_process(COMMAND ${DPKG_QUERY} -S ${library} OUTPUT_VARIABLE owner RESULT_VARIABLE rc ERROR_QUIET)
      if(rc EQUAL 0)
        string(REGEX REPLACE "[:,].*" "" owner "${owner}")
        list(REMOVE_ITEM plugin_packages ${owner})
      endif()
    endif()
  endforeach()
endif()
list(JOIN plugin_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, hicolor-icon-theme, shared-mime-info, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)

