#include <cstdio>

int main() {
    std::puts("spindrop-levels: no commands yet");
    return 0;
}
