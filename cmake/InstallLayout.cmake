# Where the installed program's files go, as Debian's rules for games put them:
# the programs in games/, the files they read in share/games/tessarine/. For a
# personal prefix such as ~/.local, -DTESSARINE_INSTALL_BINDIR=bin puts the
# programs on the usual PATH.
include(GNUInstallDirs)
set(TESSARINE_INSTALL_BINDIR games CACHE STRING "Folder of the programs, under the prefix")
set(TESSARINE_INSTALL_DATADIR share/games/tessarine
    CACHE STRING "Folder of the language modules and help pages, under the prefix")
set(TESSARINE_INSTALL_LIBDIR lib/games/tessarine
    CACHE STRING "Folder of tessarine-cli's drawing module, under the prefix")

# The program finds its files from its own folder, so that one build serves any
# prefix: the relative way from the programs to the data, to the drawing
# module, and to the folder where older versions kept the program and its
# config.ini.
file(RELATIVE_PATH TESSARINE_DATA_FROM_PROGRAM /prefix/${TESSARINE_INSTALL_BINDIR}
     /prefix/${TESSARINE_INSTALL_DATADIR})
file(RELATIVE_PATH TESSARINE_LIBRARY_FROM_PROGRAM /prefix/${TESSARINE_INSTALL_BINDIR}
     /prefix/${TESSARINE_INSTALL_LIBDIR})
file(RELATIVE_PATH TESSARINE_OLD_FOLDER_FROM_PROGRAM /prefix/${TESSARINE_INSTALL_BINDIR}
     /prefix/${CMAKE_INSTALL_LIBDIR}/tessarine)
