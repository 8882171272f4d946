// The one source of a target that compiles a set of precompiled headers for
// the others to read (tools/precompiled-headers.cmake): the headers are the
// target's own, compiled with its options; this file adds nothing to them.
