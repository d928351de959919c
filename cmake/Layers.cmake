# The library folders, lowest layer first. A folder may include headers of
# and link to the folders before it only; scripts/check-layers holds every
# folder to this order, and the top-level CMakeLists.txt adds the folders
# in it. The engine's subfolders (verify/grid .. verify/run) are floors of
# the one verify library: held to the same order, built by verify/.
set(KOLBRANE_LAYERS
  test_support
  resources
  foundation
  graphics
  settings
  engine
  apt
  verify/grid
  verify/solids
  verify/cut
  verify/view
  verify/pick
  verify/files
  verify/playback
  verify/run
  verify
  modeller
  gcode
  machine
  platform
  gcode/dialogs
  machine/dialogs
  app
  tools
  fuzz
  bench)
