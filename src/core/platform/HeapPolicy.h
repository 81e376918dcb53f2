#pragma once

// Keeps the memory that a bulk command frees for the next one. A command over many names builds
// and drops texts of several megabytes; by default the C library hands blocks of that size back
// to the system when they are freed, and the next command then waits for every page of its new
// texts to be mapped and cleared again, which costs as much as the command's own work. Called
// once at start, before any other thread runs.
void KeepFreedMemoryForNextCommand();
