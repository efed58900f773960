// Builds the shared precompiled header (cmake/KorvelPrecompiled.cmake); holds no code.
