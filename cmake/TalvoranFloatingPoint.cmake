# The figures depend on every rounding step, so nothing may fuse a multiplication
# and an addition into one rounding (g++ contracts across statements by default).
# Applies to every target; no target may relax floating-point semantics.
add_compile_options(-ffp-contract=off)
