// Where the camera looks at the street: the row's own framing, widened so that it fits in the
// part of the window the store drawer leaves free, and moved sideways so that it sits in the
// middle of that part.
import { fitFrustum, type CameraPose } from '../view/cameraPose';

export interface StreetLookAt {
  target: [number, number, number];
  radius: number;
  phi: number;
  theta: number;
  view: number;
  wide: number;
}

export interface StreetWindow {
  /** The stage host's size in pixels. */
  hostWidth: number;
  hostHeight: number;
  /** The document's width; the host may reach beyond it. */
  docWidth: number;
  /** Pixels on the left that the store drawer covers. */
  streetLeft: number;
}

/** The width the drawer leaves free: never less than 0.45 of the window. */
export function uncoveredWidth(win: StreetWindow): number {
  const w = Math.max(1, Math.min(win.hostWidth, win.docWidth > 0 ? win.docWidth : win.hostWidth));
  const left = Number.isFinite(win.streetLeft) ? Math.max(0, win.streetLeft) : 0;
  return Math.max(0.45 * w, w - left);
}

/** The pixels the drawer takes from the window. */
export function coveredWidth(win: StreetWindow): number {
  const w = Math.max(1, Math.min(win.hostWidth, win.docWidth > 0 ? win.docWidth : win.hostWidth));
  return w - uncoveredWidth(win);
}

/** Sideways on screen towards the left, for a camera at azimuth theta. */
export function screenLeft(theta: number): [number, number, number] {
  return [-Math.cos(theta), 0, Math.sin(theta)];
}

/** Moves a pose's target by `by` world units towards the screen's left. */
export function slidePose(pose: CameraPose, by: number): CameraPose {
  const [lx, , lz] = screenLeft(pose.theta);
  return { ...pose, target: [pose.target[0] + lx * by, pose.target[1], pose.target[2] + lz * by] };
}

/** The pose the stage flies to on the street. */
export function streetShot(look: StreetLookAt, win: StreetWindow): CameraPose {
  const hostWidth = Math.max(1, win.hostWidth);
  const hostHeight = Math.max(1, win.hostHeight);
  const wide = (look.wide * hostWidth) / uncoveredWidth(win);
  const pose: CameraPose = { target: [...look.target], radius: look.radius, phi: look.phi, theta: look.theta, zoom: 1, view: look.view, wide };
  const covered = coveredWidth(win);
  if (covered <= 0) return pose;
  const frustum = fitFrustum(look.view, wide, hostWidth / hostHeight);
  const perPixel = (frustum.right - frustum.left) / hostWidth;
  return slidePose(pose, (covered / 2) * perPixel);
}

/** Whether the camera still rests on the street shot (a flight under way counts). */
export function restsOnShot(pose: CameraPose, shot: CameraPose | null, flying: boolean): boolean {
  if (flying) return true;
  if (!shot) return false;
  const [ax, ay, az] = pose.target;
  const [bx, by, bz] = shot.target;
  return Math.hypot(ax - bx, ay - by, az - bz) <= 0.05
    && Math.abs(pose.phi - shot.phi) <= 0.01 && Math.abs(pose.theta - shot.theta) <= 0.01
    && Math.abs(pose.zoom - shot.zoom) <= 0.01;
}
