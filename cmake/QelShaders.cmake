# qel_add_shaders(<target> [OUTPUT_DIR <dir>]
#                 SHADER <file.fx> <entry>:<profile> [<entry>:<profile>...]
#                 [SHADER ...] [DEFINES NAME=VALUE...])
#
# Compiles HLSL entry points at build time into the files the engine loads:
# "<dir>/out/<stem><entry>.fxo" for every SHADER file and entry, where <dir>
# is OUTPUT_DIR (default: the current binary folder) and stands for the
# folder the HLSL file sits in at run time. Profiles: vs_5_0, ps_5_0, cs_5_0
# (pixel and compute get RENDERER_D3D11=1 as the engine's own compile does).
# Creates the custom target <target> (built by "all"); its property
# QEL_SHADER_DIR holds <dir>. Example:
#
#   qel_add_shaders(line_shaders OUTPUT_DIR ${QEL_DATA_DIR}/data
#                   SHADER line.fx VS:vs_5_0 PS:ps_5_0)
#   add_dependencies(my_target line_shaders)
#
# HLSL includes are refused, so each file must be self-contained.
function(qel_add_shaders target)
  set(outdir ${CMAKE_CURRENT_BINARY_DIR})
  set(mode "")
  set(src "")
  set(jobs "")
  set(defines "")
  foreach(arg IN LISTS ARGN)
    if(arg STREQUAL "OUTPUT_DIR" OR arg STREQUAL "SHADER" OR arg STREQUAL "DEFINES")
      set(mode ${arg})
    elseif(mode STREQUAL "OUTPUT_DIR")
      set(outdir ${arg})
      set(mode "")
    elseif(mode STREQUAL "SHADER")
      get_filename_component(src ${arg} ABSOLUTE)
      set(mode ENTRIES)
    elseif(mode STREQUAL "ENTRIES")
      list(APPEND jobs "${src}|${arg}")
    elseif(mode STREQUAL "DEFINES")
      list(APPEND defines -D ${arg})
    else()
      message(FATAL_ERROR "qel_add_shaders: unexpected argument '${arg}'")
    endif()
  endforeach()
  set(outputs "")
  foreach(job IN LISTS jobs)
    string(REPLACE "|" ";" parts ${job})
    list(GET parts 0 file)
    list(GET parts 1 spec)
    string(REPLACE ":" ";" spec ${spec})
    list(LENGTH spec n)
    if(NOT n EQUAL 2)
      message(FATAL_ERROR "qel_add_shaders: entry '${spec}' is not <entry>:<profile>")
    endif()
    list(GET spec 0 entry)
    list(GET spec 1 profile)
    get_filename_component(stem ${file} NAME_WE)
    set(out ${outdir}/out/${stem}${entry}.fxo)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
              $<TARGET_FILE:qel_shaderc> ${file} -E ${entry} -T ${profile} ${defines} -o ${out}
      DEPENDS qel_shaderc ${file}
      COMMENT "Compiling shader ${stem} ${entry} (${profile})"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
  set_target_properties(${target} PROPERTIES QEL_SHADER_DIR ${outdir})
endfunction()
