# CPack, after staging the folder: its menu entry gets a neutral default
# place instead of the staging folder's path on the build machine.
get_filename_component(top "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" NAME)
execute_process(COMMAND "${CPACK_VARNEK_BASH}" "${CPACK_VARNEK_INSTALLER}"
                        --write-entry "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" "/opt/${top}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Could not write the archive's menu entry")
endif()

# The seasons beside the program stay out of the archive: unpacked over a
# folder in use, it would put them over the user's. They travel as
# samples/, which the program copies beside itself where no season is.
file(GLOB samples "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/samples/*.txt")
foreach(sample IN LISTS samples)
  get_filename_component(name "${sample}" NAME)
  file(REMOVE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${name}")
endforeach()
