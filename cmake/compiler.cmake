# Language rules and flags that hold for everything in the tree.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1 -fno-omit-frame-pointer")

# Libraries and programs lie side by side and find each other there, also in a copy of the folder.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# Strict floating point: results are the same on both targets.
add_compile_options(-ffp-contract=off)
set(KIV_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Werror)

if(WIN32)
  # The compiler's runtime is linked in, so that nothing but Windows is imported.
  add_link_options(-static)
  set(CMAKE_SHARED_LIBRARY_PREFIX "")
  set(CMAKE_SHARED_MODULE_PREFIX "")
endif()

if(KIV_SANITIZERS)
  add_compile_options(-fsanitize=${KIV_SANITIZERS} -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${KIV_SANITIZERS})
endif()
