# Installation in the usual places of a prefix, and the Debian package made from it by CPack.
#   bin/                     Catalogo, Registro
#   lib/catalogo/            mdb2sqlite, the import helper the program starts; catalogo-edicao
#   share/catalogo/          the shipped catalogue edition, copied into the user's folder on first start
#   share/applications/, share/icons/hicolor/, share/metainfo/   the desktop integration
#   share/man/man1/, share/doc/catalogo/                          manual pages, copyright, changelog
set(_id ${CATALOGO_APP_ID})
set(_desktop ${PROJECT_SOURCE_DIR}/data/desktop)

install(TARGETS Catalogo Registro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS mdb2sqlite catalogo-edicao RUNTIME DESTINATION ${CATALOGO_INSTALL_FERRAMENTAS})
install(FILES ${CMAKE_BINARY_DIR}/bin/catalogo.mdb DESTINATION ${CATALOGO_INSTALL_DADOS})
install(FILES ${_desktop}/${_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_desktop}/${_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_desktop}/catalogo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${_id}.svg)
foreach(t ${CATALOGO_TAMANHOS_ICONE})
    install(FILES ${CMAKE_BINARY_DIR}/data/desktop/icones/${t}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${t}x${t}/apps RENAME ${_id}.png)
endforeach()

# What Debian asks of every package: the copyright, the changelog and the manual pages, compressed
# without a timestamp.
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/catalogo)
set(_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/debian/changelog OUTPUT_FILE ${_changelog})
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${_changelog} DESTINATION ${_doc})
foreach(programa Catalogo Registro)
    execute_process(COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/data/debian/${programa}.1
        OUTPUT_FILE ${CMAKE_BINARY_DIR}/${programa}.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/${programa}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

set(CPACK_PACKAGE_NAME catalogo)
set(CPACK_PACKAGE_VENDOR QAV)
set(CPACK_PACKAGE_CONTACT "QAV <catalogo@qav.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "QAV brake and wheel-end parts catalogue")
set(CPACK_PACKAGE_DESCRIPTION "The catalogue of QAV brake discs, drums, wheel hubs, pulleys, spindles and
wheel cylinders for parts dealers and workshops: find a part by its code, an
automaker's number, an equivalent number, the vehicle or its dimensions; read
its data sheet; print, export and e-mail reports; fetch newer editions.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.qav.com.br)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so shlibdeps cannot see them: the report fonts; the desktop's mail hand-over and
# the toolkit's Wayland platform are recommended.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
