# What `cmake --install` puts under its prefix: the programs in bin/, the content in share/tamsprig/content and the
# films beside it, where they look for them, and the menu entry with its icons under share/applications and share/icons.

install(TARGETS tamsprig tamsprig-server tamsprig-drive tamsprig-sim RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION share/tamsprig/content PATTERN Stamp EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/films/ DESTINATION share/tamsprig/films PATTERN Stamp EXCLUDE)

set(icons ${CMAKE_BINARY_DIR}/content/Icons)
foreach(size 16 24 32 48 64 128 256 512)
    install(FILES ${icons}/tamsprig-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
            RENAME tamsprig.png)
endforeach()
install(FILES ${icons}/tamsprig.svg DESTINATION share/icons/hicolor/scalable/apps)

# The entry names the game by the prefix that the install is given, which is known only then.
install(CODE "
    file(READ \"${CMAKE_SOURCE_DIR}/desktop/tamsprig.desktop.in\" entry)
    string(REPLACE \"@BIN@\" \"\${CMAKE_INSTALL_PREFIX}/bin\" entry \"\${entry}\")
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/tamsprig.desktop\")
    message(STATUS \"Installing: \${file}\")
    file(WRITE \"\${file}\" \"\${entry}\")
")
