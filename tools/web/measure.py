#!/usr/bin/python3
"""Measures the web page's frame times in headless Chromium (software WebGL through SwiftShader).

    measure.py PAGE_DIR [--seconds 20] [--phone | --size 1280x720] [--query '?seed=5'] [--uncapped]

Prints one JSON line: the viewport, the frames drawn, the mean interval between frames over the
whole measurement, the median and 90th-percentile interval of the last 600 frames, and the time
each frame spent in the game's code on the page's main thread.
Pass the game's options in --query; as a phone (--phone: touch, 844x390) the car drives itself.
"""
import argparse
import json
import os
import sys
import threading

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, '..', '..', 'tests', 'web'))
import DevTools  # noqa: E402
import serve  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('page_dir')
    parser.add_argument('--seconds', type=float, default=20)
    parser.add_argument('--phone', action='store_true')
    parser.add_argument('--size', default='1280x720')
    parser.add_argument('--query', default='?seed=5')
    parser.add_argument('--uncapped', action='store_true',
                        help='frames as fast as the browser can draw them, not at the display rate')
    arguments = parser.parse_args()
    width, height = (844, 390) if arguments.phone else map(int, arguments.size.split('x'))

    server = serve.open_server(arguments.page_dir, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    uncapped = ('--disable-gpu-vsync', '--disable-frame-rate-limit') if arguments.uncapped else ()
    browser = DevTools.Browser(os.devnull, uncapped)
    try:
        page = browser.page()
        page.send('Runtime.enable')
        page.send('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=1,
                  mobile=arguments.phone)
        if arguments.phone:
            page.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
        page.send('Page.navigate', url=f'http://127.0.0.1:{server.server_address[1]}/index.html{arguments.query}')
        page.wait_for('the run', lambda: page.console_lines(r'steering: ready') or
                      (page.evaluate('window.kestraneFrames ? kestraneFrames.count : 0') or 0) > 120, 120)
        page.pump(3)  # past the start
        page.evaluate('kestraneFrames.count = 0; kestraneFrames.busyMs = 0; kestraneFrames.intervals = [];'
                      'kestraneFrames.since = performance.now()')
        page.pump(arguments.seconds)
        stats = json.loads(page.evaluate('JSON.stringify(Object.assign({elapsedMs: performance.now() - '
                                         'kestraneFrames.since}, kestraneFrames))'))
    finally:
        browser.close()
    intervals = sorted(stats['intervals'])
    print(json.dumps({
        'viewport': f'{width}x{height}', 'phone': arguments.phone, 'uncapped': arguments.uncapped,
        'frames': stats['count'],
        'meanIntervalMs': round(stats['elapsedMs'] / max(1, stats['count']), 2),
        'medianIntervalMs': round(intervals[len(intervals) // 2], 2),
        'p90IntervalMs': round(intervals[int(len(intervals) * 0.9)], 2),
        'gameMsPerFrame': round(stats['busyMs'] / max(1, stats['count']), 2),
    }))
    return 0


if __name__ == '__main__':
    sys.exit(main())
