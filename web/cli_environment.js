// The program sees the process's own environment (the locale, XDG_CONFIG_HOME,
// HOME), not the stand-ins the loader would give it.
Module['preRun'] = [function() {
  for (const name of ['USER', 'LOGNAME', 'PATH', 'PWD', 'HOME', 'LANG', '_']) {
    ENV[name] = undefined;
  }
  Object.assign(ENV, process.env);
}];
