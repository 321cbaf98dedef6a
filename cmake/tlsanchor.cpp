// mold 1.10 lays out a program whose thread-local data is all zero so that, now and then, the loader refuses it. One
// value that is not zero prevents that.
extern "C" {
thread_local int tlsAnchor = 1;
}
