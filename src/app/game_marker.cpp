// Keeps the game library non-empty while its subsystem folders fill up.
namespace vetla {
int gameLibraryLinked = 1;
}  // namespace vetla
