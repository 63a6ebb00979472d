#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every core: listing with attachment presence and the filter by "Body" on 8 threads next to
the same work on one, and the peak memory of both on 8 threads next to the mailbox's size
(run by bench/run; lettora-bench-threads does the work and prints the 1, 2, 4, 8 table when
run by itself)."""
import json
import pathlib
import subprocess

import goal_common as common


def main():
    ctx = common.context()
    bench = pathlib.Path(ctx["peer"]).with_name("lettora-bench-threads")
    # The fastest of five passes: one on 8 threads takes a tenth of a second.
    command = [bench, "--file", ctx["threads_mbox"], "--threads", "1", "8", "--repeat", "5"]
    done = common.run(command + ["--json"], stdout=subprocess.PIPE, text=True)
    figures = json.loads(done.stdout)
    one, eight = figures["passes"][0], figures["passes"][-1]
    cores = eight["listing_cpu_seconds"] / eight["listing_seconds"]
    common.row("4", "list, attachment presence, 8 threads", eight["listing_seconds"], "seconds",
               "the same on 1 thread", one["listing_seconds"], 0.2,
               f"{cores:.1f} cores busy; memchr scan {figures['scan_seconds']:.3f} s")
    cores = eight["filter_cpu_seconds"] / eight["filter_seconds"]
    common.row("4", "filter --field Body, 8 threads", eight["filter_seconds"], "seconds",
               "the same on 1 thread", one["filter_seconds"], 0.2, f"{cores:.1f} cores busy")
    # The budget is the goal's for a 1 GB mailbox; memory follows the number of messages, so a
    # smaller mailbox (--threads-messages) stays further below it.
    peak = next(rss for rss in figures["peak_rss"] if rss["threads"] == 8)
    megabytes = ctx["threads_mbox_bytes"] / 1e6
    for work, key in (("listing", "listing_bytes"), ("body filter", "filter_bytes")):
        common.row("6", f"peak RSS of the {work} of {megabytes:.0f} MB, 8 threads",
                   peak[key] / 1e6, "MB", "budget for a 1 GB mailbox", 100.0, 1.0)


if __name__ == "__main__":
    main()
