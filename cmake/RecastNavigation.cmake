# Recast and Detour from the Debian package librecast-dev, which installs
# neither a CMake package nor a pkg-config file: find the headers and the
# three libraries ourselves and wrap them as imported targets. GLOBAL, so
# that tests and benchmarks in sibling folders can link what engine/nav uses.

find_path(RECASTNAVIGATION_INCLUDE_DIR recastnavigation/Recast.h)
find_library(RECASTNAVIGATION_RECAST_LIBRARY Recast)
find_library(RECASTNAVIGATION_DETOUR_LIBRARY Detour)
find_library(RECASTNAVIGATION_DETOURCROWD_LIBRARY DetourCrowd)

foreach(found RECASTNAVIGATION_INCLUDE_DIR RECASTNAVIGATION_RECAST_LIBRARY
              RECASTNAVIGATION_DETOUR_LIBRARY RECASTNAVIGATION_DETOURCROWD_LIBRARY)
  if(NOT ${found})
    message(FATAL_ERROR
      "Recast/Detour not found (${found}): the navigation mesh needs the Debian package "
      "librecast-dev. Install it with scripts/install-deps or: sudo apt-get install -y librecast-dev")
  endif()
endforeach()

foreach(part Recast Detour DetourCrowd)
  string(TOUPPER ${part} upper)
  add_library(RecastNavigation::${part} UNKNOWN IMPORTED GLOBAL)
  set_target_properties(RecastNavigation::${part} PROPERTIES
    IMPORTED_LOCATION ${RECASTNAVIGATION_${upper}_LIBRARY})
  # SYSTEM: the library's own headers do not take part in our -Werror.
  target_include_directories(RecastNavigation::${part} SYSTEM INTERFACE ${RECASTNAVIGATION_INCLUDE_DIR})
endforeach()
target_link_libraries(RecastNavigation::DetourCrowd INTERFACE RecastNavigation::Detour)
