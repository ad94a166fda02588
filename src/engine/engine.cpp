// Anchor of the game library: every later engine source joins it here.
namespace qz { int engine_anchor = 0; }
