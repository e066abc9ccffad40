# The Debian package that `cpack -G DEB` makes in the build folder, kavrin_VERSION_ARCH.deb,
# of what packaging/CMakeLists.txt installs, under /usr. The libraries it needs are found by
# dpkg-shlibdeps (dpkg-dev); the fonts are declared, as the program finds them at run time: the
# outline face through fontconfig, the bitmap faces of its 96-dpi dialogs in fontconfig's
# folders. The copyright file is made from LICENSE, the changelog from changelog.in.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavrin)
set(CPACK_PACKAGE_VENDOR "The KAVRIN developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "screen saver with two martial-arts fighters over the frozen desktop")
set(CPACK_PACKAGE_DESCRIPTION
"Two martial-arts fighters dive, roll, somersault and punch over a frozen
picture of the desktop, eating it away in black silhouettes, with four
sampled sounds.

kavrin /s covers every monitor and ends on a key, a click or a real mouse
movement, behind an optional password; kavrin /c opens its configuration
dialog. It also runs inside xscreensaver and XSecureLock, and under
xautolock and xss-lock; on Wayland it locks the session (ext-session-lock-v1)
or shows as an overlay, under swayidle.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
  "The KAVRIN developers <maintainers@users.noreply.c-seed-f25935b2.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, xfonts-75dpi, xfonts-100dpi")
# Each daemon starts the saver after a time without input; the saver needs none of them.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
  "xscreensaver, xss-lock, xautolock, xsecurelock, swayidle")

# /usr/share/doc/kavrin/copyright in Debian's machine-readable form, the licence text as
# LICENSE has it.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" holder_line "${licence}")
set(holder "${CMAKE_MATCH_1}")
string(FIND "${licence}" "${holder_line}" at)
string(LENGTH "${holder_line}" length)
math(EXPR at "${at} + ${length}")
string(SUBSTRING "${licence}" ${at} -1 terms)
string(STRIP "${terms}" terms)
string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REGEX REPLACE "\n" "\n " terms "${terms}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: kavrin

Files: *
Copyright: ${holder}
License: Expat
 ${terms}
")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog a native package carries, dated the day the build is configured (or at
# SOURCE_DATE_EPOCH, for a reproducible build).
string(TIMESTAMP KAVRIN_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
configure_file(changelog.in ${CMAKE_CURRENT_BINARY_DIR}/changelog @ONLY)
kavrin_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog kavrin_changelog)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
