# The office bridge's build support: C++ headers for the office's UNO types, generated at build
# time from the installed type libraries, plus the UNO runtime libraries and a run path to the
# office's program folder (where those libraries and the bootstrap files live).
#
# Generating all types takes under a second and keeps the list of used types out of the build,
# so no -T list is kept here. -Gc rewrites only headers whose content changed.

set(FFILL_OFFICE_DIR "/usr/lib/libreoffice" CACHE PATH "Installation folder of the office suite")
set(FFILL_OFFICE_PROGRAM_DIR "${FFILL_OFFICE_DIR}/program")
set(FFILL_OFFICE_SDK_DIR "${FFILL_OFFICE_DIR}/sdk")

find_program(FFILL_CPPUMAKER cppumaker
  HINTS "${FFILL_OFFICE_SDK_DIR}/bin" NO_DEFAULT_PATH REQUIRED)
find_file(FFILL_UNO_TYPES_RDB types.rdb
  HINTS "${FFILL_OFFICE_PROGRAM_DIR}" "${FFILL_OFFICE_DIR}/ure/share/misc" NO_DEFAULT_PATH REQUIRED)
find_file(FFILL_UNO_OFFAPI_RDB offapi.rdb
  HINTS "${FFILL_OFFICE_PROGRAM_DIR}/types" "${FFILL_OFFICE_PROGRAM_DIR}" NO_DEFAULT_PATH REQUIRED)
find_path(FFILL_UNO_SDK_INCLUDE_DIR cppuhelper/bootstrap.hxx
  HINTS "${FFILL_OFFICE_SDK_DIR}/include" NO_DEFAULT_PATH REQUIRED)

foreach(lib uno_cppu uno_cppuhelpergcc3 uno_sal)
  find_library(FFILL_LIB_${lib} ${lib}
    HINTS "${FFILL_OFFICE_SDK_DIR}/lib" "${FFILL_OFFICE_PROGRAM_DIR}" NO_DEFAULT_PATH REQUIRED)
endforeach()

set(FFILL_UNO_GENERATED_DIR "${CMAKE_BINARY_DIR}/uno_headers")
set(FFILL_UNO_STAMP "${FFILL_UNO_GENERATED_DIR}/uno_headers.stamp")
add_custom_command(
  OUTPUT "${FFILL_UNO_STAMP}"
  COMMAND "${FFILL_CPPUMAKER}" -Gc "-O${FFILL_UNO_GENERATED_DIR}"
          "${FFILL_UNO_TYPES_RDB}" "${FFILL_UNO_OFFAPI_RDB}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${FFILL_UNO_STAMP}"
  DEPENDS "${FFILL_UNO_TYPES_RDB}" "${FFILL_UNO_OFFAPI_RDB}"
  COMMENT "Generating UNO C++ headers"
  VERBATIM)
add_custom_target(ffill_uno_headers DEPENDS "${FFILL_UNO_STAMP}")

# Listing the stamp as a source makes every ffill_core compilation wait for the headers;
# the target dependency does the same for programs that link ffill_core.
target_sources(ffill_core PRIVATE "${FFILL_UNO_STAMP}")
set_source_files_properties("${FFILL_UNO_STAMP}" PROPERTIES GENERATED TRUE HEADER_FILE_ONLY TRUE)
add_dependencies(ffill_core ffill_uno_headers)

target_include_directories(ffill_core SYSTEM PUBLIC
  "${FFILL_UNO_GENERATED_DIR}" "${FFILL_UNO_SDK_INCLUDE_DIR}")
target_compile_definitions(ffill_core PUBLIC
  LINUX UNX CPPU_ENV=gcc3
  FFILL_OFFICE_PROGRAM_DIR="${FFILL_OFFICE_PROGRAM_DIR}")
target_link_libraries(ffill_core PUBLIC
  ${FFILL_LIB_uno_cppuhelpergcc3} ${FFILL_LIB_uno_cppu} ${FFILL_LIB_uno_sal})
# Every program that links ffill_core (the program and the tests) finds the UNO libraries,
# and through their own run path the rest of the office runtime, in the program folder.
target_link_options(ffill_core INTERFACE "LINKER:-rpath,${FFILL_OFFICE_PROGRAM_DIR}")
