/*
 * Hands over to run, which ends the process itself.
 */
#include "app/app.hpp"

int main(int argc, char** argv) { vudi::run(argc, argv); }
