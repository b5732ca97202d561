// Run as a program: main gets process.argv and ends the process with its status.
await createTalvoranCalc();
