# find_package(kiv): the imported targets kiv::kivbase, kiv::config and kiv::compress. A host may name them as
# components; any other component that it requires is refused, and then nothing is imported. One prefix may
# hold the Windows and the Linux build side by side; a host takes those of its own target.
set(_kiv_components kivbase config compress)
set(_kiv_refused "")
foreach(_kiv_component IN LISTS kiv_FIND_COMPONENTS)
  if(_kiv_component IN_LIST _kiv_components)
    set(kiv_${_kiv_component}_FOUND TRUE)
  elseif(kiv_FIND_REQUIRED_${_kiv_component})
    list(APPEND _kiv_refused ${_kiv_component})
  endif()
endforeach()
set(_kiv_targets ${CMAKE_CURRENT_LIST_DIR}/kivTargets-${CMAKE_SYSTEM_NAME}.cmake)

if(_kiv_refused)
  list(JOIN _kiv_refused ", " _kiv_refused)
  list(JOIN _kiv_components ", " _kiv_components)
  set(kiv_FOUND FALSE)
  set(kiv_NOT_FOUND_MESSAGE "kiv has no component ${_kiv_refused}; it has ${_kiv_components}")
elseif(NOT EXISTS ${_kiv_targets})
  file(GLOB _kiv_targets RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/kivTargets-*.cmake)
  list(FILTER _kiv_targets INCLUDE REGEX "^kivTargets-[A-Z][A-Za-z]*[.]cmake$")  # not a configuration's
  list(TRANSFORM _kiv_targets REPLACE "^kivTargets-(.*)[.]cmake$" "\\1")
  list(JOIN _kiv_targets ", " _kiv_targets)
  set(kiv_FOUND FALSE)
  set(kiv_NOT_FOUND_MESSAGE
    "this prefix holds kiv for ${_kiv_targets}, not for ${CMAKE_SYSTEM_NAME}: install that build here too")
else()
  include(${_kiv_targets})
endif()
unset(_kiv_components)
unset(_kiv_refused)
unset(_kiv_component)
unset(_kiv_targets)
