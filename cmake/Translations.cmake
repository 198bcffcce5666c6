# SPDX-License-Identifier: MIT
# The translations of the program's texts: assets/translations/velmar_LANG.ts are kept in the
# repository and compiled here into .qm files that go into the program's resources (:/i18n/).
# `cmake --build build --target translations-update` reads the sources again and adds new texts
# to every .ts file, to be translated there.
find_program(VELMAR_LRELEASE NAMES lrelease lrelease-qt6
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} /usr/lib/qt6/bin)
find_program(VELMAR_LUPDATE NAMES lupdate lupdate-qt6
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} /usr/lib/qt6/bin)
if(NOT VELMAR_LRELEASE)
  message(FATAL_ERROR "lrelease not found: install the Qt translation tools (qt6-l10n-tools; scripts/install-deps does)")
endif()

file(GLOB VELMAR_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/translations/velmar_*.ts)
set(VELMAR_QM_DIR ${CMAKE_CURRENT_BINARY_DIR}/i18n)
set(VELMAR_QM_FILES)
foreach(ts IN LISTS VELMAR_TS_FILES)
  get_filename_component(name ${ts} NAME_WE)
  set(qm ${VELMAR_QM_DIR}/${name}.qm)
  add_custom_command(
    OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELMAR_QM_DIR}
    COMMAND ${VELMAR_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    VERBATIM)
  list(APPEND VELMAR_QM_FILES ${qm})
endforeach()
qt_add_resources(velmar_core velmar_translations PREFIX /i18n BASE ${VELMAR_QM_DIR} FILES ${VELMAR_QM_FILES})

if(VELMAR_LUPDATE)
  add_custom_target(translations-update
    COMMAND ${VELMAR_LUPDATE} -silent -locations none -no-obsolete ${CMAKE_CURRENT_SOURCE_DIR} -ts ${VELMAR_TS_FILES}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Adding new texts of the sources to the translations"
    VERBATIM)
endif()
