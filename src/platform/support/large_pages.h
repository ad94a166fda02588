#pragma once

// Asks the kernel to back the program's own writable memory with large pages, what is in use
// already included. The day walks tens of megabytes of records: with small pages, most of its
// cache misses also miss the address cache, and under a hypervisor each of those walks two page
// tables. It changes no value, and does nothing where the kernel cannot.
void AskForLargePages();
