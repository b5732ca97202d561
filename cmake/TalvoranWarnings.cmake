# Every target of the project gets the same warnings.
function(talvoran_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
