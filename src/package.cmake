# The application package: the background picture embedded in the program, and beside the
# executable one package descriptor per variant and the assets folder. tolv.package, the
# full application's, is the one that starts by default.
if(TARGET tolv_app)
  # A PNG is compressed already: stored as it is, it is inflated once, not twice.
  qt_add_resources(tolv_app tolv_assets PREFIX "/" BASE ${CMAKE_CURRENT_SOURCE_DIR} FILES assets/sfondo.png
                   OPTIONS --no-compress)
endif()

if(TARGET tolv)
  file(GENERATE OUTPUT $<TARGET_FILE_DIR:tolv>/tolv.package
       CONTENT "{\n    \"application\": \"TOLV\",\n    \"serviceHost\": \"${TOLV_SERVICE_HOST}\"\n}\n")
  # The second variant sends no request: it needs no service host.
  file(GENERATE OUTPUT $<TARGET_FILE_DIR:tolv>/main.package
       CONTENT "{\n    \"application\": \"Main\"\n}\n")
  add_custom_command(TARGET tolv POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/assets $<TARGET_FILE_DIR:tolv>/assets
    COMMENT "Laying out the application package beside tolv")
endif()
