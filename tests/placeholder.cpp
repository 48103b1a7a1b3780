// Does nothing when called: it takes no arguments and returns nothing.
void rbTestsPlaceholder() {}
