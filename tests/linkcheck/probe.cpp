// Links one library and nothing of its own: the test reads which shared libraries it needs.
int main() {
    return 0;
}
