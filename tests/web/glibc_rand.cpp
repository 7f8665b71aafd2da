// The C library's generator as the desktop's (glibc's) draws it, for the
// reference game's page: the fixed seed must deal the same pictures and
// faces as on the desktop, where the reference frames were drawn, and the
// page's own C library draws another sequence.
#include <cstdint>

namespace {

int32_t state[31];
int front, rear;

}  // namespace

extern "C" void srand(unsigned seed) {
    state[0] = static_cast<int32_t>(seed == 0 ? 1 : seed);
    for (int i = 1; i < 31; i++) {
        // 16807 * state mod (2^31 - 1), by Schrage's method, as glibc.
        int32_t hi = state[i - 1] / 127773, lo = state[i - 1] % 127773;
        int32_t word = 16807 * lo - 2836 * hi;
        state[i] = word < 0 ? word + 2147483647 : word;
    }
    front = 3;
    rear = 0;
    // The first 310 draws are thrown away.
    extern int rand();
    for (int i = 0; i < 310; i++) rand();
}

extern "C" int rand() {
    state[front] = static_cast<int32_t>(static_cast<uint32_t>(state[front]) +
                                        static_cast<uint32_t>(state[rear]));
    int result = static_cast<int>(static_cast<uint32_t>(state[front]) >> 1);
    front = (front + 1) % 31;
    rear = (rear + 1) % 31;
    return result;
}
