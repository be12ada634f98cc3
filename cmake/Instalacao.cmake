# What `cmake --install` puts in place, and the Debian package made from it by `cpack -G DEB`.
include(GNUInstallDirs)

install(TARGETS triador triador-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The settings defaults: each user's triador.ini is seeded from this copy on first use.
install(FILES config/triador.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/triador)

install(FILES data/br.gov.fiscora.Triador.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/br.gov.fiscora.Triador.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icons/triador.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(tamanho 16 32 48 64 128 256)
  install(FILES data/icons/triador-${tamanho}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${tamanho}x${tamanho}/apps
          RENAME triador.png)
endforeach()

# The manual pages of both programs, compressed as Debian wants them.
find_program(GZIP gzip REQUIRED)
set(manuais)
foreach(pagina triador triador-cli)
  set(manual ${CMAKE_BINARY_DIR}/${pagina}.1.gz)
  add_custom_command(OUTPUT ${manual}
    COMMAND ${GZIP} -9n -c ${CMAKE_SOURCE_DIR}/data/${pagina}.1 > ${manual}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${pagina}.1 VERBATIM)
  list(APPEND manuais ${manual})
endforeach()
add_custom_target(manual ALL DEPENDS ${manuais})
install(FILES ${manuais} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME triador)
set(CPACK_PACKAGE_VENDOR "Fiscora")
set(CPACK_PACKAGE_CONTACT "Equipe Triador <triador@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Valida e extrai por UF os arquivos fiscais do Convênio ICMS 115/03")
set(CPACK_PACKAGE_INSTALL_DIRECTORY triador)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found through the shared libraries: the platform plugins that draw the windows and Qt's
# Portuguese texts for its own dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
# The shell that opens an exported database (libsqlite3 itself comes with the shared libraries).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sqlite3")
include(CPack)
