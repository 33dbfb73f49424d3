// Product pictures in the shop are small: the store platform is asked for 256 px.
import { sizedPictureUrl } from '../../service/picture-url';

export const scenePictureWidth = 256;

export function scenePictureUrl(address: string): string {
  return sizedPictureUrl(address, scenePictureWidth);
}
