#include <cstdio>
int main() { std::puts("Swell Sprint"); return 0; }
