// Preloaded into a run to make every sync return at once, so that the
// benchmarks can tell what writing each result out to the drive costs.
// Never in anything shipped: a run under it proves nothing on a power cut.
extern "C" {
int fsync(int) { return 0; }
int fdatasync(int) { return 0; }
int syncfs(int) { return 0; }
}
