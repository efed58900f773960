// Anchor so the resource library has a translation unit of its own.
