#pragma once

// The processor time of the calling thread, in milliseconds.
[[nodiscard]] double threadCpuMs();
