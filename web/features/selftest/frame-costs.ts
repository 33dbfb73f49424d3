// What each part of a frame costs: with the steady crowd in, each part of the page is switched
// off in turn for a window of time between two windows with everything on, and the median gap
// between drawn frames of each window is noted. Run by the frame-cost benchmark (it asks by a
// key in the page's local storage) after the self-test's own measurement, the crowd still fed.
import * as THREE from 'three';

export interface FrameCostStage {
  readonly frames: number;
  readonly renderer: THREE.WebGLRenderer | null;
  holdQuality: boolean;
}

export interface FrameCostDeps {
  stage: FrameCostStage;
  doc: Document;
  wait(ms: number): Promise<void>;
  frame(fn: (time: number) => void): void;
  note(text: string): Promise<unknown>;
  /** Stops the events that keep the crowd busy; answers how to start them again. */
  pauseFeeding?: () => () => void;
}

/** One part of the frame: switching it off answers how to switch it on again. */
interface Switch {
  name: string;
  off(deps: FrameCostDeps): () => void;
}

const styled = (css: string) => (deps: FrameCostDeps) => {
  const style = deps.doc.createElement('style');
  style.textContent = css;
  deps.doc.head.append(style);
  return () => style.remove();
};

const switches: Switch[] = [
  { name: 'events', off: (deps) => deps.pauseFeeding?.() ?? (() => {}) },
  { name: 'bubbles', off: styled('.talks { display: none !important; }') },
  { name: 'glass_blur', off: styled('* { -webkit-backdrop-filter: none !important; backdrop-filter: none !important; }') },
  { name: 'panels', off: styled('body > :not(#shot) { display: none !important; }') },
  { name: 'shade', off: styled('.shade { display: none !important; }') },
  { name: 'canvas_to_window', off: styled('body.main #stage { left: 0 !important; right: 0 !important; }') },
  {
    name: 'tone_mapping',
    off: ({ stage }) => {
      const renderer = stage.renderer!;
      const was = renderer.toneMapping;
      renderer.toneMapping = THREE.NoToneMapping;
      return () => void (renderer.toneMapping = was);
    },
  },
  {
    name: 'shadow_maps',
    off: ({ stage }) => {
      const renderer = stage.renderer!;
      const was = renderer.shadowMap.enabled;
      renderer.shadowMap.enabled = false;
      return () => void (renderer.shadowMap.enabled = was);
    },
  },
  {
    name: 'half_pixels',
    off: ({ stage }) => {
      const renderer = stage.renderer!;
      const was = renderer.getPixelRatio();
      const size = renderer.getSize(new THREE.Vector2());
      renderer.setPixelRatio(was / Math.SQRT2);
      renderer.setSize(size.x, size.y, false);
      return () => {
        renderer.setPixelRatio(was);
        renderer.setSize(size.x, size.y, false);
      };
    },
  },
  {
    name: 'texture_uploads',
    off: ({ stage }) => {
      // Only first uploads go through: a texture already on the card keeps its old picture.
      const gl = stage.renderer!.getContext() as WebGL2RenderingContext;
      const sub = gl.texSubImage2D;
      const full = gl.texImage2D;
      const seen = new WeakSet<object>();
      const bound = () => gl.getParameter(gl.TEXTURE_BINDING_2D) as object | null;
      gl.texSubImage2D = (() => undefined) as typeof gl.texSubImage2D;
      gl.texImage2D = function (this: WebGL2RenderingContext, ...args: unknown[]) {
        const texture = bound();
        if (texture && seen.has(texture)) return;
        if (texture) seen.add(texture);
        return (full as (...a: unknown[]) => void).apply(this, args);
      } as typeof gl.texImage2D;
      return () => {
        gl.texSubImage2D = sub;
        gl.texImage2D = full;
      };
    },
  },
  {
    name: 'webgl_draw',
    off: ({ stage }) => {
      const renderer = stage.renderer!;
      const render = renderer.render;
      renderer.render = () => {};
      return () => void (renderer.render = render);
    },
  },
];

const median = (xs: number[]) => {
  const s = [...xs].sort((a, b) => a - b);
  const n = s.length;
  return n === 0 ? 0 : n % 2 ? s[(n - 1) / 2]! : (s[n / 2 - 1]! + s[n / 2]!) / 2;
};

/** Gaps between frames drawn in the next `ms`, after a few to settle. */
async function gapsFor(deps: FrameCostDeps, ms: number): Promise<{ median: number; count: number }> {
  const gaps: number[] = [];
  let frames = deps.stage.frames;
  let at: number | null = null;
  let on = true;
  const onFrame = (time: number) => {
    if (!on) return;
    if (deps.stage.frames !== frames) {
      frames = deps.stage.frames;
      if (at !== null) gaps.push(time - at);
      at = time;
    }
    deps.frame(onFrame);
  };
  deps.frame(onFrame);
  await deps.wait(ms);
  on = false;
  return { median: median(gaps), count: gaps.length };
}

/** Texture uploads per drawn frame, and their pixels, as the page makes them. */
async function countUploads(deps: FrameCostDeps, ms: number): Promise<void> {
  const gl = deps.stage.renderer?.getContext() as WebGL2RenderingContext | undefined;
  if (!gl) return;
  const full = gl.texImage2D;
  const sub = gl.texSubImage2D;
  let uploads = 0;
  let pixels = 0;
  const size = (args: unknown[]) => {
    const source = args.find((a) => typeof a === 'object' && a !== null && 'width' in a && 'height' in a) as { width: number; height: number } | undefined;
    if (source) return source.width * source.height;
    const numbers = args.filter((a): a is number => typeof a === 'number');
    return (numbers[3] ?? 0) * (numbers[4] ?? 0);
  };
  gl.texImage2D = function (this: WebGL2RenderingContext, ...args: unknown[]) {
    uploads += 1;
    pixels += size(args);
    return (full as (...a: unknown[]) => void).apply(this, args);
  } as typeof gl.texImage2D;
  gl.texSubImage2D = function (this: WebGL2RenderingContext, ...args: unknown[]) {
    uploads += 1;
    pixels += size(args);
    return (sub as (...a: unknown[]) => void).apply(this, args);
  } as typeof gl.texSubImage2D;
  const frames = deps.stage.frames;
  await deps.wait(ms);
  gl.texImage2D = full;
  gl.texSubImage2D = sub;
  const drawn = Math.max(1, deps.stage.frames - frames);
  await deps.note(`frame-cost uploads_per_frame=${(uploads / drawn).toFixed(1)} upload_kpx_per_frame=${(pixels / drawn / 1000).toFixed(0)} frames=${drawn}`);
}

/** Each switch off between two windows with everything on; one note per switch. */
export async function measureFrameCosts(deps: FrameCostDeps, windowMs: number): Promise<void> {
  deps.stage.holdQuality = true;
  await countUploads(deps, windowMs);
  for (const part of switches) {
    if (part.name === 'shadow_maps' && !deps.stage.renderer?.shadowMap.enabled) continue;
    const before = await gapsFor(deps, windowMs);
    const on = part.off(deps);
    await deps.wait(1500);
    const off = await gapsFor(deps, windowMs);
    on();
    await deps.wait(1500);
    const after = await gapsFor(deps, windowMs);
    const base = median([before.median, after.median]);
    await deps.note(`frame-cost switch=${part.name} on_ms=${base.toFixed(1)} off_ms=${off.median.toFixed(1)} ratio=${base > 0 ? (off.median / base).toFixed(2) : '0'} gaps=${before.count}/${off.count}/${after.count} on_before_ms=${before.median.toFixed(1)} on_after_ms=${after.median.toFixed(1)}`);
  }
}
