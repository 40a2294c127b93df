// Process entry of the game.
#include "sys/kxgamemain.h"

int main(int argc, char** argv) { return WinMain(argc, argv); }
