#include <cstdio>

int main() {
    std::puts("spindrop: the game is being built");
    return 0;
}
