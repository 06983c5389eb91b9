// A loadable module without the report export: the shop documents must
// refuse it with their message. It holds nothing of the program, so loading
// it beside the program's own libraries duplicates none of their globals.
extern "C" int TAVOReportStandIn_Version()
{
    return 1;
}
