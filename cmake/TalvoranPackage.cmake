# `make package`: a Debian binary package of everything the install rules
# install, under /usr, with its dependencies computed by dpkg-shlibdeps.
set(TALVORAN_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# The changelog's newest entry names the version that is being packaged;
# a package whose changelog lags behind its version is refused here.
file(STRINGS ${TALVORAN_PACKAGING_DIR}/changelog _talvoran_changelog_head LIMIT_COUNT 1)
string(REGEX MATCH "^talvoran \\(([^)]+)\\)" _ "${_talvoran_changelog_head}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog starts with version '${CMAKE_MATCH_1}', "
                      "the project is ${PROJECT_VERSION}: add an entry for it.")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talvoran)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Talvoran developers <talvoran@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland platform: without it the program runs on Wayland desktops only
# through XWayland. Qt's translations: without them Qt's own menus (a field's
# editing menu, a scroll bar's) are in English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "building-size calculator for castle garrisons")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A small desktop calculator for game masters of tabletop role-playing games.
From a garrison (soldiers, horses, weeks of stay) it computes the floor area
of every utility building a castle needs in hexes, the cistern in sáhs, their
total, and the whole castle for a chosen share. All its texts are Czech.")

# What dh_strip, dh_installdocs and dh_compress do for a Debian build, done on
# the staging tree, so that whatever an install rule adds is treated alike.
find_program(TALVORAN_GZIP gzip REQUIRED)
set(CPACK_TALVORAN_PACKAGING_DIR ${TALVORAN_PACKAGING_DIR})
set(CPACK_TALVORAN_GZIP ${TALVORAN_GZIP})
set(CPACK_TALVORAN_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/TalvoranDebStage.cmake)

include(CPack)
