// The self-test's line of figures: blank-separated key=value pairs in a fixed order; the frame
// benchmark's own figures in a line of their own. Every number is finite, also when the window
// drew nothing while it was measured.

export interface SelftestFigures {
  /** Frames the stage drew while measured. */
  frames: number;
  /** Milliseconds from the start of the measurement to the last frame seen (0 when none). */
  measuredMs: number;
  /** Intervals between frames, the first one already dropped. */
  intervals: number[];
  drawMs: number;
  quality: number;
  shoppers: number;
  width: number;
  height: number;
  dpr: number;
  visible: boolean;
  look: string;
  type: string;
  triangles: number;
  calls: number;
  textures: number;
  geometries: number;
}

/** What the frame benchmark measures beside the note. */
export interface FrameGapFigures {
  /** Intervals between frames the stage drew. */
  drawnGaps: number[];
  /** The fewest shoppers in the shop at any frame while measured. */
  fewestShoppers: number;
  /** What the measurement waited for ("gave_up" when it never came) and how long. */
  waitedFor: string;
  waitedMs: number;
  /** Triangles and draw calls of a whole frame, every pass of it. */
  frameTriangles: number;
  frameCalls: number;
  /** What the renderer draws with, for the benchmark's bare scene to draw the same. */
  pixelRatio: number;
  shadowMaps: boolean;
  antialias: boolean;
  /** The page's blurred layers over the shop, "x,y,w,h" each. */
  blurred: string[];
}

const finite = (v: number): number => (Number.isFinite(v) ? v : 0);
const line = (pairs: Array<[string, string]>): string => pairs.map(([k, v]) => `${k}=${v}`).join(' ');

export function selftestNote(f: SelftestFigures): string {
  const seconds = finite(f.measuredMs) / 1000;
  const drawsPerSec = seconds > 0 ? finite(f.frames) / seconds : 0;
  const sorted = f.intervals.filter(Number.isFinite).sort((a, b) => a - b);
  const p99 = sorted.length ? sorted[Math.floor(sorted.length * 0.99)]! : 0;
  const worst = sorted.length ? sorted[sorted.length - 1]! : 0;
  return line([
    ['draws_per_sec', `${drawsPerSec.toFixed(1)} (aim 30)`],
    ['work_per_frame_ms', `${finite(f.drawMs).toFixed(1)} (budget 33)`],
    ['latest_1pct_tick_ms', p99.toFixed(0)],
    ['worst_tick_ms', worst.toFixed(0)],
    ['quality', String(finite(f.quality))],
    ['shoppers', String(finite(f.shoppers))],
    ['window', `${finite(f.width)}x${finite(f.height)}`],
    ['dpr', String(finite(f.dpr))],
    ['visible', String(f.visible)],
    ['look', f.look],
    ['type', f.type],
    ['last_pass_triangles', String(finite(f.triangles))],
    ['last_pass_calls', String(finite(f.calls))],
    ['textures', String(finite(f.textures))],
    ['geometries', String(finite(f.geometries))],
  ]);
}

/**
 * The frame benchmark's own figures, a line of their own beside the note so that the note
 * keeps its fixed format: "frame-gaps " and the median gap between drawn frames, how many
 * gaps were seen and the fewest shoppers in any measured frame; what the measurement waited
 * for; a whole frame's triangles and calls and what the renderer and the page's blurred layers
 * draw with.
 */
export function frameGapsNote(f: FrameGapFigures): string {
  const gaps = f.drawnGaps.filter(Number.isFinite).sort((a, b) => a - b);
  const n = gaps.length;
  const medianGap = n === 0 ? 0 : n % 2 ? gaps[(n - 1) / 2]! : (gaps[n / 2 - 1]! + gaps[n / 2]!) / 2;
  return `frame-gaps ${line([
    ['drawn_gap_median_ms', medianGap.toFixed(1)],
    ['drawn_gaps', String(n)],
    ['fewest_shoppers', String(finite(f.fewestShoppers))],
    ['waited_for', f.waitedFor],
    ['waited_ms', finite(f.waitedMs).toFixed(0)],
    ['frame_triangles', String(finite(f.frameTriangles))],
    ['frame_calls', String(finite(f.frameCalls))],
    ['pixel_ratio', String(finite(f.pixelRatio))],
    ['shadow_maps', String(f.shadowMaps)],
    ['antialias', String(f.antialias)],
    ['blurred', f.blurred.length ? f.blurred.join(';') : 'none'],
  ])}`;
}
