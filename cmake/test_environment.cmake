# The environment of every test: the sanitizers' options where they are on, and a home of the
# test's own under the build folder, so that no test reads or writes the user's files (Qt keeps
# the file dialog's state in $XDG_CONFIG_HOME/QtProject.conf, fontconfig its cache in
# $XDG_CACHE_HOME).
function(harunami_test_environment test)
  set(home ${PROJECT_BINARY_DIR}/test-homes/${test})
  file(MAKE_DIRECTORY ${home})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
    ${HARUNAMI_TEST_ENVIRONMENT}
    HOME=${home} XDG_CONFIG_HOME=${home}/.config XDG_CACHE_HOME=${home}/.cache
    XDG_DATA_HOME=${home}/.local/share XDG_STATE_HOME=${home}/.local/state)
endfunction()
