# Every target of the project gets the same warnings. Nothing here may relax
# floating-point semantics: the figures depend on each rounding step, so fused
# multiply-add contraction is switched off explicitly.
function(talvoran_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off)
endfunction()
